local x, y = 10.5, 5.25
local a, b, c, d = 1.1, 0.4, 0.4, 0.1
local h = 0.001
local hh = h / 2
local sx, sy = 0, 0
for i = 1, 300000 do
  local k1x = x * (a - b * y)
  local k1y = y * (d * x - c)
  local x2 = x + hh * k1x
  local y2 = y + hh * k1y
  local k2x = x2 * (a - b * y2)
  local k2y = y2 * (d * x2 - c)
  local x3 = x + hh * k2x
  local y3 = y + hh * k2y
  local k3x = x3 * (a - b * y3)
  local k3y = y3 * (d * x3 - c)
  local x4 = x + h * k3x
  local y4 = y + h * k3y
  local k4x = x4 * (a - b * y4)
  local k4y = y4 * (d * x4 - c)
  x = x + h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x)
  y = y + h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y)
  sx = sx + x * h
  sy = sy + y * h
end
print(math.floor(sx * 100) + math.floor(sy * 100) + math.floor(x * 1000000) + math.floor(y * 1000000))
