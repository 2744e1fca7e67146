// The embedded pictures: present under :/pictures with no set-up call, each
// exactly its element's size and of the kind its see-through rule expects.

#include "console/layout.h"
#include "picture_path.h"

#include <QImage>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vq {
// Test names and messages show the element's name.
void PrintTo(El e, std::ostream* os) { *os << element(e).name; }
}  // namespace vq

namespace {

QImage load(std::string_view name) {
    return QImage(vq::picturePath(QString::fromLatin1(name.data(), name.size())));
}

int countPixels(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

double meanLuma(const QImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
    return sum / (img.width() * img.height());
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Every element that has a picture of its own. Im_Miss3 shows a copy of
// Im_Miss2's picture, made at run time.
std::vector<vq::El> elementsWithPictures() {
    std::vector<vq::El> out;
    for (int i = 0; i < vq::kElementCount; ++i) {
        const auto e = static_cast<vq::El>(i);
        if (vq::element(e).depth != vq::Depth::None && e != vq::El::Im_Miss3) out.push_back(e);
    }
    return out;
}

class ElementPicture : public testing::TestWithParam<vq::El> {};

TEST_P(ElementPicture, HasItsElementsSizeAndKind) {
    const vq::Element& e = vq::element(GetParam());
    const QImage img = load(e.name);
    ASSERT_FALSE(img.isNull()) << "missing resource " << vq::picturePath(QString::fromLatin1(e.name.data(), e.name.size())).toStdString();
    EXPECT_EQ(img.width(), e.rect.w);
    EXPECT_EQ(img.height(), e.rect.h);
    switch (e.depth) {
        case vq::Depth::Colour:
            EXPECT_FALSE(img.hasAlphaChannel());
            break;
        case vq::Depth::Mono: {
            EXPECT_EQ(img.depth(), 1);
            for (QRgb c : img.colorTable()) EXPECT_TRUE(c == kBlack || c == kWhite) << std::hex << c;
            // Some ink and some see-through paper: a drawing, not a blank or a block.
            EXPECT_GT(countPixels(img, kBlack), 0);
            EXPECT_GT(countPixels(img, kWhite), 0);
            break;
        }
        case vq::Depth::Indexed8: {
            EXPECT_EQ(img.format(), QImage::Format_Indexed8);
            EXPECT_EQ(img.pixel(0, img.height() - 1), kWhite) << "the see-through colour must be white";
            int ink = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb c = img.pixel(x, y);
                    if (c == kWhite) continue;
                    EXPECT_LE(qGray(c), 40) << "ink must be black or very dark at " << x << "," << y;
                    ++ink;
                }
            }
            EXPECT_GT(ink, 0);
            break;
        }
        case vq::Depth::None:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, ElementPicture, testing::ValuesIn(elementsWithPictures()),
                         [](const testing::TestParamInfo<vq::El>& info) {
                             return std::string(vq::element(info.param).name);
                         });

TEST(OtherPictures, AreOpaqueColourPicturesOfTheirWindowsSizes) {
    struct Case {
        const char* name;
        int w, h;
        bool opaque;
    };
    for (const Case& c : {Case{"Im_Piccina", 209, 114, true}, Case{"Im_Foto", 252, 84, true},
                          Case{"icon", 256, 256, false}, Case{"icon-48", 48, 48, false}}) {
        SCOPED_TRACE(c.name);
        const QImage img = load(c.name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(c.w, c.h));
        if (c.opaque) {
            EXPECT_FALSE(img.hasAlphaChannel());
        }
    }
}

TEST(ButtonPictures, ShowTheKeyRaisedAndTheConsoleShowsItPressedDarker) {
    const QImage base = load("Im_Base");
    for (vq::El e : {vq::El::Puls_NW, vq::El::Puls_SW, vq::El::Puls_NE, vq::El::Puls_SE, vq::El::Puls_GameA,
                     vq::El::Puls_GameB, vq::El::Puls_Time, vq::El::Puls_ACL}) {
        const vq::Element& el = vq::element(e);
        SCOPED_TRACE(std::string(el.name));
        const QImage raised = load(el.name);
        const QImage pressed = base.copy(el.rect.x, el.rect.y, el.rect.w, el.rect.h);
        EXPECT_LT(meanLuma(pressed) + 2.0, meanLuma(raised));
    }
}

TEST(DigitPictures, AreTenDifferentSevenSegmentFigures) {
    std::vector<QImage> digits;
    std::vector<int> ink;
    for (int d = 0; d <= 9; ++d) {
        digits.push_back(load("Im_Num" + std::to_string(d)));
        ink.push_back(countPixels(digits.back(), kBlack));
    }
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b) EXPECT_NE(digits[a], digits[b]) << a << " and " << b << " look the same";
    // 8 lights all seven bars, 1 only two.
    for (int d = 0; d <= 9; ++d) {
        if (d != 8) {
            EXPECT_LT(ink[d], ink[8]) << d;
        }
        if (d != 1) {
            EXPECT_GT(ink[d], ink[1]) << d;
        }
    }
}

}  // namespace
