local total = 0
local function mix(a, b, c)
  local t = a * 3 + b
  return (t + c) % 1000
end
local function advance(k, w)
  local u = mix(k, w, total % 7)
  local v = u % 13
  total = total + u + v
end
for i = 1, 600000 do
  advance(i, i % 17)
end
print(total)
