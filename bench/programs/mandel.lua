local inside = 0
for py = 0, 279 do
  local y0 = py / 140 - 1
  for px = 0, 299 do
    local x0 = px / 100 - 2
    local x, y, it = 0, 0, 0
    while it < 100 and x * x + y * y <= 4 do
      local xt = x * x - y * y + x0
      y = 2 * x * y + y0
      x = xt
      it = it + 1
    end
    if it == 100 then inside = inside + 1 end
  end
end
print(inside)
