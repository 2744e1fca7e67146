// What the pictures cost the program: decoding the embedded ones of a ratio,
// drawing those of a ratio that is not embedded, and cutting the window's
// shape from them. Ratios in percent.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "paint/panel_painter.h"
#include "pictures/console_pictures.h"

namespace {

void LoadEmbeddedPictures(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    for (auto _ : state) {
        vq::PanelPictures pictures = vq::loadPanelPictures(ratio);
        benchmark::DoNotOptimize(pictures.picture(vq::El::Im_Base));
    }
}
BENCHMARK(LoadEmbeddedPictures)->Arg(100)->Arg(125)->Arg(150)->Arg(200)->Arg(250)->Arg(300)->Unit(benchmark::kMillisecond);

void DrawPictures(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    for (auto _ : state) {
        vq::PanelPictures pictures = vq::drawPanelPictures(ratio);
        benchmark::DoNotOptimize(pictures.picture(vq::El::Im_Base));
    }
}
BENCHMARK(DrawPictures)->Arg(100)->Arg(175)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

void CutCaseShape(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    const vq::PanelPictures pictures = vq::loadPanelPictures(ratio);
    for (auto _ : state) benchmark::DoNotOptimize(vq::caseShape(pictures, 1.0));
}
BENCHMARK(CutCaseShape)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
