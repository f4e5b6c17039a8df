local n = 100000
local p = {}
for i = 0, n - 1 do p[i] = { x = 0, v = i % 7 } end
for rep = 1, 10 do
  for i = 0, n - 1 do
    local r = p[i]
    r.x = r.x + r.v
    r.v = r.v + 1
  end
end
local total = 0
for i = 0, n - 1 do total = total + p[i].x end
print(total)
