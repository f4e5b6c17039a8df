local f = io.open("bench-lines.txt", "w")
for i = 1, 1000000 do
  f:write("line ", i, "\r\n")
end
f:close()
local n, total = 0, 0
for l in io.lines("bench-lines.txt") do
  n = n + 1
  total = total + #l - 1  -- without the CR of the CR LF line end
end
os.remove("bench-lines.txt")
print(n * 7 + total)
