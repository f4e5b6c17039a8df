local total = 0
for rep = 1, 20 do
  local s = ""
  for i = 1, 30000 do
    s = s .. string.char(65 + i % 26)
  end
  local count = 0
  for i = 1, #s do
    if string.sub(s, i, i) == "E" then count = count + 1 end
  end
  local p = 1
  local found = 0
  while true do
    p = string.find(s, "XYZ", p, true)
    if p == nil then break end
    found = found + 1
    p = p + 1
  end
  total = total + #s + count * 7 + found * 13
end
print(total)
