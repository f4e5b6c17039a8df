local n = 120
local a, b, c = {}, {}, {}
for i = 0, n - 1 do
  for j = 0, n - 1 do
    a[i * n + j] = (i + j) % 10
    b[i * n + j] = (i * j) % 7
  end
end
local check = 0
for rep = 1, 3 do
  for i = 0, n - 1 do
    for j = 0, n - 1 do
      local s = 0
      for k = 0, n - 1 do s = s + a[i * n + k] * b[k * n + j] end
      c[i * n + j] = s + rep
    end
  end
  for i = 0, n - 1 do
    for j = 0, n - 1 do
      check = (check + c[i * n + j]) % 1000003
    end
  end
end
print(check)
