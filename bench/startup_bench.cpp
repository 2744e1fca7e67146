// How long the program takes from nothing to a start window ready to show
// (reading the settings and building the console and start windows), and
// what it leaves until the start window is up: decoding every picture and
// building the other windows; and the window icon's pixels.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "shell/application.h"

namespace {

void DecodePictures(benchmark::State& state) {
    for (auto _ : state) {
        vq::ConsolePictures pictures;
        benchmark::DoNotOptimize(pictures.at(1.0).picture(vq::El::Im_Base));
    }
}
BENCHMARK(DecodePictures)->Unit(benchmark::kMillisecond);

// What X11 asks of the icon when a window is first made: each size as
// 32-bit pixels for _NET_WM_ICON.
void WindowIcon(benchmark::State& state) {
    for (auto _ : state) {
        const QIcon icon = vq::programIcon();
        for (const QSize& size : icon.availableSizes())
            benchmark::DoNotOptimize(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
    }
}
BENCHMARK(WindowIcon)->Unit(benchmark::kMillisecond);

void CreateProgram(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        vq::Application program(dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR);
        benchmark::DoNotOptimize(&program);
    }
}
BENCHMARK(CreateProgram)->Unit(benchmark::kMillisecond);

void CreateWholeProgram(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        vq::Application program(dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR);
        benchmark::DoNotOptimize(&program.menu());  // the menu comes last
    }
}
BENCHMARK(CreateWholeProgram)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
