local total = 0
for rep = 1, 1000 do
  local line = ""
  for i = 1, 200 do
    line = line .. "r" .. tostring(i) .. "," .. tostring((i * rep) % 1000) .. "," .. tostring(i % 97) .. ";"
  end
  local p = 1
  while p <= #line do
    local c1 = string.find(line, ",", p, true)
    local c2 = string.find(line, ",", c1 + 1, true)
    local e = string.find(line, ";", c2 + 1, true)
    local name = string.sub(line, p, c1 - 1)
    total = total + tonumber(string.sub(name, 2)) + #name
    total = total + tonumber(string.sub(line, c1 + 1, c2 - 1)) + tonumber(string.sub(line, c2 + 1, e - 1)) * 3
    p = e + 1
  end
end
print(total)
