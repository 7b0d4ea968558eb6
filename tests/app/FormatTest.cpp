// Number texts: fixed digits up to eight, the stream's default notation for a negative precision, and the same text
// while the process's locale writes numbers with a decimal comma and grouped thousands.
#include "qzFormat.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

// A locale that writes 1234567.5 as "1.234.567,5".
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& locale) : saved_(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(saved_); }

private:
    std::locale saved_;
};

TEST(FormatNumber, WritesTheSameDigitsInEveryLocale) {
    struct Case {
        double value;
        int16_t precision;
        const char* text;
    };
    const Case cases[] = {
        {0, 8, "0.00000000"},        {0.5235987755982988, 8, "0.52359878"}, {-0.5235987755982988, 8, "-0.52359878"},
        {-0.0, 8, "-0.00000000"},    {1.23456789012, 12, "1.23456789"},     {16, -1, "16"},
        {16.092, -1, "16.092"},      {1234567, -1, "1.23457e+06"},          {60, 0, "60"},
        {1234567.5, 1, "1234567.5"},
    };
    const std::locale comma(std::locale::classic(), new CommaPunct);
    for (const char* name : {"classic", "comma"}) {
        GlobalLocale global(std::string(name) == "comma" ? comma : std::locale::classic());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.text);
            EXPECT_EQ(qz::formatNumber(c.value, c.precision), c.text);
        }
    }
}

} // namespace
