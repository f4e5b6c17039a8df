local f = io.open("bench-fields.txt", "w")
for i = 1, 200000, 10 do
  f:write(i, ",", i + 1, ",", i + 2, ",", i + 3, ",", i + 4, ",", i + 5, ",", i + 6, ",", i + 7, ",", i + 8, ",", i + 9, "\r\n")
end
f:close()
local total = 0
for l in io.lines("bench-fields.txt") do
  for field in l:gmatch("[^,\r]+") do
    total = total + tonumber(field) % 1000
  end
end
os.remove("bench-fields.txt")
print(total)
