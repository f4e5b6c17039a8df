local n = 100
local w = n + 2
local g, nb = {}, {}
for k = 0, w * w - 1 do g[k] = 0; nb[k] = 0 end
local seed = 1
for i = 1, n do
  for j = 1, n do
    seed = (seed * 75 + 74) % 65537
    if seed % 3 == 0 then g[i * w + j] = 1 end
  end
end
local check = 0
for gen = 1, 80 do
  for i = 1, n do
    for j = 1, n do
      nb[i * w + j] = g[(i - 1) * w + j - 1] + g[(i - 1) * w + j] + g[(i - 1) * w + j + 1] + g[i * w + j - 1] + g[i * w + j + 1] + g[(i + 1) * w + j - 1] + g[(i + 1) * w + j] + g[(i + 1) * w + j + 1]
    end
  end
  local alive = 0
  for i = 1, n do
    for j = 1, n do
      local c = nb[i * w + j]
      if c == 3 or (c == 2 and g[i * w + j] == 1) then
        g[i * w + j] = 1
        alive = alive + 1
      else
        g[i * w + j] = 0
      end
    end
  end
  check = check + alive * gen
end
print(check)
