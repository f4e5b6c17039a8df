local n = 2000000
local flags = {}
local total = 0
for rep = 1, 3 do
  for i = 0, n do flags[i] = 1 end
  local count = 0
  for i = 2, n do
    if flags[i] == 1 then
      count = count + 1
      if i * i <= n then
        for k = i * i, n, i do flags[k] = 0 end
      end
    end
  end
  total = total + count
end
print(total)
