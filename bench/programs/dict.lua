local d = {}
local n = 0
for i = 1, 1000000 do
  d["k" .. i] = i
  n = n + 1
end
local total = 0
for i = 1, 1000000 do
  total = total + d["k" .. i] % 1000
end
print(n + total)
