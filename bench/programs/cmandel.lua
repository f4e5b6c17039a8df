-- Mandelbrot set membership count over the 300 x 280 grid, with complex numbers as pairs of numbers.
local inside = 0
for py = 0, 279 do
  for px = 0, 299 do
    local cr, ci = px / 100 - 2, py / 140 - 1
    local zr, zi, it = 0, 0, 0
    while it < 100 and math.sqrt(zr * zr + zi * zi) <= 2 do
      zr, zi = zr * zr - zi * zi + cr, 2 * zr * zi + ci
      it = it + 1
    end
    if it == 100 then inside = inside + 1 end
  end
end
print(inside)
