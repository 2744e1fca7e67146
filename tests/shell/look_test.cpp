// The console's look in each mode, compared with stored reference renders so
// that no change breaks it unnoticed. VQ_UPDATE_REFERENCES=1 rewrites the
// references (and the pictures in docs/): do so deliberately, and look at them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "core/console_probe.h"
#include "shell/application.h"

namespace vq {
namespace {

struct Mode {
    const char* name;
    std::function<void(Console&)> setUp;
};

void showNumber(Console& c, int n) {
    int value = n;
    c.TrasformaScore(value);
}

const Mode kModes[] = {
    {"all-lit", [](Console&) {}},
    {"clock",
     [](Console& c) {
         Panel& panel = ConsoleProbe::panel(c);
         c.SvuotaSchermo();
         panel.show(El::Im_TimePP);
         panel.show(El::Im_TimePM);
         panel.setPicture(Console::ImNumPos(1), std::nullopt);
         panel.setPicture(Console::ImNumPos(2), Console::ImNum(4));
         panel.setPicture(Console::ImNumPos(3), Console::ImNum(3));
         panel.setPicture(Console::ImNumPos(4), Console::ImNum(7));
         c.MostraChar(3);
     }},
    {"game",
     [](Console& c) {
         Panel& panel = ConsoleProbe::panel(c);
         c.SvuotaSchermo();
         panel.show(El::Im_GameA);
         showNumber(c, 57);
         panel.show(El::Im_Alarm1);
         for (El e : {El::Im_EnemyNW2, El::Im_EnemyNW4, El::Im_EnemyNE5, El::Im_EnemySE1, El::Im_EnemySE3}) panel.show(e);
         c.MostraChar(2);
         panel.show(El::Im_Miss1);
     }},
    {"miss",
     [](Console& c) {
         Panel& panel = ConsoleProbe::panel(c);
         c.SvuotaSchermo();
         panel.show(El::Im_GameB);
         showNumber(c, 184);
         panel.show(El::Im_HitE2);
         panel.show(El::Im_HitE4);
         c.MostraChar(1);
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

class Look : public ::testing::TestWithParam<Mode> {};

TEST_P(Look, ModeMatchesItsReference) {
    QTemporaryDir dir;
    Application program(dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR);
    GetParam().setUp(program.console());
    program.consoleWindow().afterEvent();
    const QImage shown = program.consoleWindow().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(kWindowWidth, kWindowHeight));

    const QString name = GetParam().name;
    const QString reference = QStringLiteral(VQ_SOURCE_DIR "/tests/shell/references/") + name + ".png";
    if (qEnvironmentVariableIntValue("VQ_UPDATE_REFERENCES") == 1) {
        ASSERT_TRUE(shown.save(reference));
        ASSERT_TRUE(shown.save(QStringLiteral(VQ_SOURCE_DIR "/docs/console-") + name + ".png"));
        GTEST_SKIP() << "reference written: " << reference.toStdString();
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference " << reference.toStdString();
    ASSERT_EQ(expected.size(), shown.size());
    EXPECT_LT(meanDifference(shown, expected), 0.5) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, Look, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name) == "all-lit" ? std::string("AllLit") : std::string(info.param.name); });

}  // namespace
}  // namespace vq
