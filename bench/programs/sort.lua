local n = 5000
local a = {}
local seed = 1
for i = 1, n do
  seed = (seed * 75 + 74) % 65537
  a[i] = seed
end
for i = 2, n do
  local v = a[i]
  local j = i - 1
  while j >= 1 do
    if a[j] <= v then break end
    a[j + 1] = a[j]
    j = j - 1
  end
  a[j + 1] = v
end
local check = 0
for i = 1, n do check = (check + a[i] * i) % 1000003 end
print(check)
