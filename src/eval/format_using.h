// The picture formatter of FORMAT$ and PRINT USING (also used when matrices are printed with a format):
// rounds a number to the decimals the picture asks for and pads the fraction with zeros.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// A picture without "." rounds halves away from zero to an integer; with ".", to as many decimals as
// characters follow the first "."; any other character of the picture is not interpreted.
std::string formatUsing(double x, std::string_view format);

}  // namespace tarnwick
