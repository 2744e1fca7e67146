// The pictures: embedded under :/pictures at every embedded ratio with no
// set-up call, each exactly its element's place in device pixels and of the
// kind its see-through rule expects, and drawn for the finer pixels rather
// than made by enlarging the pictures of the console's own size.

#include "console/layout.h"
#include "paint/panel_painter.h"
#include "paint/picture_files.h"
#include "pictures/picture_path.h"
#include "pictures/pictures.h"

#include <QGuiApplication>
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

QImage load(std::string_view name, double ratio = 1.0) {
    return QImage(vq::picturePath(QString::fromLatin1(name.data(), name.size()), ratio));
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

class ElementPicture : public testing::TestWithParam<vq::El> {};

TEST_P(ElementPicture, HasItsElementsSizeAndKindAtEveryRatio) {
    const vq::Element& e = vq::element(GetParam());
    for (double ratio : vq::kEmbeddedRatios) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        const QImage img = load(e.name, ratio);
        ASSERT_FALSE(img.isNull()) << "missing resource "
                                   << vq::picturePath(vq::pictureName(GetParam()), ratio).toStdString();
        EXPECT_EQ(img.size(), vq::deviceRect(e.rect, ratio).size());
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
        // At a whole ratio, a segment is not its picture at the console's own
        // size with each pixel made a block.
        const bool segment = e.depth == vq::Depth::Mono || e.depth == vq::Depth::Indexed8;
        if (segment && ratio == std::floor(ratio) && ratio > 1) {
            const QImage small = load(e.name).convertToFormat(QImage::Format_RGB32);
            const QImage blocks = small.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_NE(img.convertToFormat(QImage::Format_RGB32), blocks);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, ElementPicture, testing::ValuesIn(vq::elementsWithPictures()),
                         [](const testing::TestParamInfo<vq::El>& info) {
                             return std::string(vq::element(info.param).name);
                         });

TEST(OtherPictures, AreOpaqueColourPicturesOfTheirWindowsSizes) {
    struct Case {
        const char* name;
        int w, h;
        bool opaque;
    };
    std::vector<Case> cases{Case{"Im_Piccina", 209, 114, true}, Case{"Im_Foto", 252, 84, true}};
    std::vector<std::string> iconNames;
    for (int size : vq::kIconSizes) iconNames.push_back(vq::iconName(size).toStdString());
    for (std::size_t i = 0; i < iconNames.size(); ++i)
        cases.push_back(Case{iconNames[i].c_str(), vq::kIconSizes[i], vq::kIconSizes[i], false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = load(c.name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(c.w, c.h));
        if (c.opaque) {
            EXPECT_FALSE(img.hasAlphaChannel());
        }
    }
    // The small windows' pictures at every ratio, for windows on a scaled desktop.
    for (double ratio : vq::kEmbeddedRatios)
        for (const Case& c : {Case{"Im_Piccina", 209, 114, true}, Case{"Im_Foto", 252, 84, true}}) {
            const QImage img = load(c.name, ratio);
            ASSERT_FALSE(img.isNull()) << c.name << " at " << ratio;
            EXPECT_EQ(img.size(), vq::deviceRect({0, 0, c.w, c.h}, ratio).size()) << c.name << " at " << ratio;
        }
}

TEST(CaseCoverage, IsWholeOnTheCaseAndSoftInItsShadowAtEveryRatio) {
    for (double ratio : vq::kEmbeddedRatios) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        const QImage cover = QImage(vq::picturePath(vq::kCaseCoverage, ratio)).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(cover.size(), vq::deviceSize(ratio));
        auto at = [&](double x, double y) { return qGray(cover.pixel(int(x * ratio), int(y * ratio))); };
        EXPECT_EQ(at(327, 196), 255);
        EXPECT_EQ(at(0, 0), 0);
        EXPECT_GT(at(327, 389.5), 0);  // the shadow below the case
        EXPECT_LT(at(327, 389.5), 255);
        // The case's solid part is where the coverage is whole, in black.
        const QImage solid = QImage(vq::picturePath(vq::kSolidCase, ratio));
        ASSERT_EQ(solid.size(), cover.size());
        EXPECT_EQ(solid.depth(), 1);
        int wrong = 0;
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x)
                wrong += (qGray(solid.pixel(x, y)) == 0) != (qGray(cover.pixel(x, y)) >= 250);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ButtonPictures, ShowTheKeyRaisedAndTheConsoleShowsItPressedDarker) {
    for (double ratio : vq::kEmbeddedRatios) {
        const QImage base = load("Im_Base", ratio);
        for (vq::El e : {vq::El::Puls_NW, vq::El::Puls_SW, vq::El::Puls_NE, vq::El::Puls_SE, vq::El::Puls_GameA,
                         vq::El::Puls_GameB, vq::El::Puls_Time, vq::El::Puls_ACL}) {
            const vq::Element& el = vq::element(e);
            SCOPED_TRACE(std::string(el.name) + " at " + std::to_string(ratio));
            const QImage raised = load(el.name, ratio);
            const QImage pressed = base.copy(vq::deviceRect(el.rect, ratio));
            EXPECT_LT(meanLuma(pressed) + 2.0, meanLuma(raised));
        }
    }
}

TEST(DigitPictures, AreTenDifferentSevenSegmentFigures) {
    for (double ratio : vq::kEmbeddedRatios) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        std::vector<QImage> digits;
        std::vector<int> ink;
        for (int d = 0; d <= 9; ++d) {
            digits.push_back(load("Im_Num" + std::to_string(d), ratio));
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
}

// The program draws the pictures of a ratio that is not embedded itself:
// the same drawing as at build time, so at an embedded ratio it gives the
// very pictures embedded.
TEST(DrawnPictures, AreTheEmbeddedOnesAtAnEmbeddedRatioAndFitAnyOther) {
    const vqart::PictureFiles drawn = vqart::makePanelPictures(1.25);
    for (vq::El e : vq::elementsWithPictures()) {
        const QImage embedded = load(vq::element(e).name, 1.25);
        const QImage made = drawn.at(vq::pictureName(e));
        EXPECT_EQ(made.convertToFormat(QImage::Format_RGB32), embedded.convertToFormat(QImage::Format_RGB32))
            << vq::element(e).name;
    }
    const vqart::PictureFiles odd = vqart::makePanelPictures(1.75);
    for (vq::El e : vq::elementsWithPictures()) {
        const QImage made = odd.at(vq::pictureName(e));
        EXPECT_EQ(made.size(), vq::deviceRect(vq::element(e).rect, 1.75).size()) << vq::element(e).name;
        if (vq::element(e).depth == vq::Depth::Mono) {
            EXPECT_EQ(made.depth(), 1) << vq::element(e).name;
        }
    }
    EXPECT_EQ(odd.at(vq::kCaseCoverage.toString()).size(), vq::deviceSize(1.75));
    EXPECT_EQ(odd.at(vq::kSolidCase.toString()).size(), vq::deviceSize(1.75));
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs a platform plugin, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
