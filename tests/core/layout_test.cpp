// The layout table and the enum El both list the 75 elements in stacking
// order; the code names an element by El, the pictures and scripts by the
// table's name. Nothing but this test keeps the two lists in step.

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>

#include "console/layout.h"

namespace vq {
namespace {

// The name of enumerator `e` as the compiler spells it, read off the
// signature of this very function ("... [with vq::El e = vq::El::Im_Base; ...]").
template <El e>
constexpr std::string_view enumeratorName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "El::";
    constexpr std::size_t start = signature.rfind(marker) + marker.size();
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

template <std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> enumeratorNames(std::index_sequence<I...>) {
    return {enumeratorName<static_cast<El>(I)>()...};
}

TEST(Layout, TheTableNamesEveryElementAsTheEnumDoesInTheSameOrder) {
    constexpr auto names = enumeratorNames(std::make_index_sequence<kElementCount>());
    static_assert(names.front() == "Im_Base" && names.back() == "Im_SchermoTop");
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_EQ(layout()[i].name, names[i]) << "element " << i;
        EXPECT_EQ(elementByName(names[i]), static_cast<El>(i)) << names[i];
    }
}

}  // namespace
}  // namespace vq
