// The picture formatter of FORMAT$ and PRINT USING: rounding to a number of decimals and zero padding.
#include "eval/format_using.h"

#include <cmath>

#include "runtime/value_text.h"
#include "runtime/text_folding.h"

namespace tarnwick {
namespace {

double signOf(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// Halves away from zero. std::round rather than adding 0.5 and truncating: the sum itself rounds, which
// turns 0.49999999999999994 into 1 and every odd integer between 2^52 and 2^53 into its even neighbour.
// A zero of either sign gives +0, as adding a zero-signed half would.
double roundToInteger(double x) { return x == 0 ? 0.0 : std::round(x); }

// Scaling, adding the half and truncating happen in one fused multiply-add, so that the product is not
// rounded first: 1.005 (just below 1.005 as a double) stays 1.00 instead of becoming 1.01. When the
// scaled value leaves the double range, rounding at that many decimals cannot change x, so x is kept.
double roundToDecimals(double x, size_t decimals) {
    const double scale = std::pow(10.0, static_cast<double>(decimals));
    if (!std::isfinite(scale)) return x;
    const double scaled = std::fma(x, scale, signOf(x) * 0.5);
    if (!std::isfinite(scaled) && std::isfinite(x)) return x;
    return std::trunc(scaled) / scale;
}

}  // namespace

std::string formatUsing(double x, std::string_view format) {
    const std::string_view picture = trimBlanks(format);
    if (picture.empty()) return formatNumber(x);

    const size_t point = picture.find('.');
    if (point == std::string_view::npos) return formatNumber(roundToInteger(x));

    const size_t decimals = picture.size() - point - 1;
    std::string text = formatNumber(roundToDecimals(x, decimals));
    const size_t textPoint = text.find('.');
    size_t present = 0;
    if (textPoint == std::string::npos) {
        text += '.';
    } else {
        present = text.size() - textPoint - 1;
    }
    if (present < decimals) text.append(decimals - present, '0');
    return text;
}

}  // namespace tarnwick
