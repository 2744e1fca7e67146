// The console's look in each mode, compared with stored reference renders so
// that no change breaks it unnoticed. VQ_UPDATE_REFERENCES=1 rewrites the
// references (and the pictures in docs/): do so deliberately, and look at them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <vector>

#include "core/console_probe.h"
#include "paint/panel_painter.h"
#include "paint/picture_files.h"
#include "shell/application.h"

namespace vq {
namespace {

struct Mode {
    const char* name;
    std::function<void(Console&)> setUp;
};

void showNumber(ConsoleProbe& c, int n) {
    int value = n;
    c.TrasformaScore(value);
}

const Mode kModes[] = {
    {"all-lit", [](Console&) {}},
    {"clock",
     [](Console& console) {
         ConsoleProbe c(console);
         Panel& panel = ConsoleProbe::panel(console);
         c.SvuotaSchermo();
         panel.show(El::Im_TimePP);
         panel.show(El::Im_TimePM);
         panel.setPicture(ImNumPos(1), std::nullopt);
         panel.setPicture(ImNumPos(2), ImNum(4));
         panel.setPicture(ImNumPos(3), ImNum(3));
         panel.setPicture(ImNumPos(4), ImNum(7));
         c.MostraChar(Position::SW);
     }},
    {"game",
     [](Console& console) {
         ConsoleProbe c(console);
         Panel& panel = ConsoleProbe::panel(console);
         c.SvuotaSchermo();
         panel.show(El::Im_GameA);
         showNumber(c, 57);
         panel.show(El::Im_Alarm1);
         for (El e : {El::Im_EnemyNW2, El::Im_EnemyNW4, El::Im_EnemyNE5, El::Im_EnemySE1, El::Im_EnemySE3}) panel.show(e);
         c.MostraChar(Position::NE);
         panel.show(El::Im_Miss1);
     }},
    {"miss",
     [](Console& console) {
         ConsoleProbe c(console);
         Panel& panel = ConsoleProbe::panel(console);
         c.SvuotaSchermo();
         panel.show(El::Im_GameB);
         showNumber(c, 184);
         panel.show(El::Im_HitE2);
         panel.show(El::Im_HitE4);
         c.MostraChar(Position::NW);
         panel.show(El::Im_Miss1);
         panel.show(El::Im_Miss2);
     }},
};

// Mean difference per channel, 0..255, over the whole picture.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Detail finer than a console pixel in a render at twice the console's
// size: the two-by-two blocks of the screen area (one console pixel each)
// that are partly ink and partly not. A picture made from a render at the
// console's own size has none when its pixels are doubled, and hardly any
// when it is scaled smoothly, as each pixel then keeps to its own block.
int inkFinerThanConsolePixels(const QImage& image) {
    const QRect screen = deviceRect(element(El::Im_SchermoTop).rect, 2.0);
    auto ink = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 80; };
    int mixed = 0;
    for (int y = screen.top(); y + 1 <= screen.bottom(); y += 2)
        for (int x = screen.left(); x + 1 <= screen.right(); x += 2) {
            const int n = ink(x, y) + ink(x + 1, y) + ink(x, y + 1) + ink(x + 1, y + 1);
            mixed += n > 0 && n < 4;
        }
    return mixed;
}

QString referencePath(const QString& name, double ratio) {
    return QStringLiteral(VQ_SOURCE_DIR "/tests/shell/references/") + pictureFileName(name, ratio);
}

struct LookCase {
    Mode mode;
    int zoom;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.mode.name << " at " << c.zoom << " %"; }

class Look : public ::testing::TestWithParam<LookCase> {};

// Also run with the desktop scaled (QT_SCALE_FACTOR=2), where the console at
// 100 % shows what it shows zoomed to 200 % on an unscaled desktop.
TEST_P(Look, ModeMatchesItsReference) {
    QTemporaryDir dir;
    Application program(dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR);
    ConsoleWindow& window = program.consoleWindow();
    const double ratio = GetParam().zoom / 100.0 * window.devicePixelRatioF();
    if (!sameRatio(ratio, 1.0) && !sameRatio(ratio, 2.0))
        GTEST_SKIP() << "references are kept at 100 % and 200 % only, not at " << ratio * 100 << " %";
    window.setZoom(GetParam().zoom);
    ASSERT_EQ(window.zoom(), GetParam().zoom);
    ASSERT_TRUE(sameRatio(window.ratio(), ratio));
    Console& console = ConsoleProbe::console(program.session());
    GetParam().mode.setUp(console);
    window.showChanges(console.takeChanges());
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), deviceSize(ratio));

    const QString name = GetParam().mode.name;
    const QString reference = referencePath(name, ratio);
    if (qEnvironmentVariableIntValue("VQ_UPDATE_REFERENCES") == 1) {
        ASSERT_TRUE(shown.save(reference));
        ASSERT_TRUE(shown.save(QStringLiteral(VQ_SOURCE_DIR "/docs/") + pictureFileName(QStringLiteral("console-") + name, ratio)));
        GTEST_SKIP() << "reference written: " << reference.toStdString();
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference " << reference.toStdString();
    ASSERT_EQ(expected.size(), shown.size());
    EXPECT_LT(meanDifference(shown, expected), 0.5) << name.toStdString();

    if (sameRatio(ratio, 2.0)) {
        // Drawn for the finer pixels, not made from the picture at 100 %.
        const QImage small = QImage(referencePath(name, 1.0)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(small.isNull());
        const QImage doubled = small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage smoothed = small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(inkFinerThanConsolePixels(doubled), 0) << "the measure must find nothing in doubled pixels";
        const int fine = inkFinerThanConsolePixels(shown);
        EXPECT_GT(fine, 150) << name.toStdString();
        EXPECT_GT(fine, 4 * inkFinerThanConsolePixels(smoothed)) << name.toStdString();
    }
}

std::vector<LookCase> cases() {
    std::vector<LookCase> out;
    for (int zoom : {100, 200})
        for (const Mode& m : kModes) out.push_back({m, zoom});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Modes, Look, ::testing::ValuesIn(cases()), [](const auto& info) {
    const std::string name = info.param.mode.name;
    return (name == "all-lit" ? std::string("AllLit") : name) + "At" + std::to_string(info.param.zoom);
});

}  // namespace
}  // namespace vq
