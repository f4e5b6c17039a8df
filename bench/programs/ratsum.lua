-- The sum of 1/k^2 for k = 1 to 24 as fractions of 64-bit integers kept in lowest terms, 20000 times over.
local function gcd(a, b)
  while b ~= 0 do a, b = b, a % b end
  return a
end
local n, d
for rep = 1, 20000 do
  n, d = 0, 1
  for k = 1, 24 do
    local e = k * k
    local g = gcd(d, e)
    n = n * (e // g) + d // g
    d = d * (e // g)
    local h = gcd(math.abs(n), d)
    n, d = n // h, d // h
  end
end
print(math.floor(n / d * 1e9))
