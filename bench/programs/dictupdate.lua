local counts = {}
local seed = 1
for i = 1, 1000000 do
  seed = (seed * 75 + 74) % 65537
  local w = "w" .. tostring(seed % 5000)
  local c = counts[w]
  if c then
    counts[w] = c + 1
  else
    counts[w] = 1
  end
end
local check = 0
for _ in pairs(counts) do check = check + 1 end
for k = 0, 4999 do
  check = check + (counts["w" .. tostring(k)] or 0) * (k % 7 + 1)
end
print(check)
