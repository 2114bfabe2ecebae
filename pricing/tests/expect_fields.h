// Compares named fields of a QuoteResult with expected values, reporting the field's name.
#pragma once

#include "pricing/quote_result.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace varokin::pricing::testjobs {

using FieldValues = std::initializer_list<std::pair<std::string_view, double>>;

inline void ExpectFields(const QuoteResult& result, FieldValues expected) {
    for (const auto& [name, value] : expected) {
        const int index = QuoteFieldIndex(name);
        ASSERT_GE(index, 0) << "unknown field " << name;
        const double actual = result.Value(static_cast<std::size_t>(index));
        EXPECT_NEAR(actual, value, 1e-9 * std::max(1.0, std::fabs(value))) << name;
    }
}

} // namespace varokin::pricing::testjobs
