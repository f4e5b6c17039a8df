// The result of evaluating an expression: a number, string, boolean, complex or rational value.
// Kinds are told apart by the flags; every numeric kind also carries a plain `number`.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

struct Value {
    uint8_t isNumber = 1;
    uint8_t isBoolean = 0;
    uint8_t isComplex = 0;
    uint8_t isRational = 0;
    int64_t numerator = 0;
    int64_t denominator = 1;
    double number = 0.0;
    std::string text;
    double imaginary = 0.0;

    static Value fromNumber(double x) {
        Value v;
        v.number = x;
        return v;
    }
    static Value fromText(std::string s) {
        Value v;
        v.isNumber = 0;
        v.text = std::move(s);
        return v;
    }
    static Value fromBoolean(bool b) {
        Value v;
        v.isBoolean = 1;
        v.number = b ? 1.0 : 0.0;
        return v;
    }
    static Value fromComplex(double re, double im) {
        Value v;
        v.isComplex = 1;
        v.number = re;
        v.imaginary = im;
        return v;
    }
    // The caller gives a normalised fraction (positive denominator, lowest terms).
    static Value fromRational(int64_t num, int64_t den) {
        Value v;
        v.isRational = 1;
        v.numerator = num;
        v.denominator = den;
        v.number = static_cast<double>(num) / static_cast<double>(den);
        return v;
    }
    bool isString() const { return isNumber == 0; }
    // Overwrites every field with the plain number x, as fromNumber would, keeping the text buffer for reuse.
    void assignNumber(double x) {
        isNumber = 1;
        isBoolean = 0;
        isComplex = 0;
        isRational = 0;
        numerator = 0;
        denominator = 1;
        number = x;
        imaginary = 0.0;
        if (!text.empty()) text.clear();
    }
    // The same with the complex number re + im*i, as fromComplex would.
    void assignComplex(double re, double im) {
        assignNumber(re);
        isComplex = 1;
        imaginary = im;
    }
};

}  // namespace tarnwick
