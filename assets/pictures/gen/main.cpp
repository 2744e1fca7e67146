// gen-pictures: writes every picture of the program as PNG files.
//   gen-pictures OUTDIR              the pictures the program embeds
//   gen-pictures --previews OUTDIR   two composed views of the console

#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Text and antialiasing need a platform plugin, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool previews = args.size() == 2 && args[0] == "--previews";
    if (args.size() != 1 && !previews) {
        std::fprintf(stderr, "usage: gen-pictures [--previews] OUTDIR\n");
        return 2;
    }
    const QDir out(args.back());
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "gen-pictures: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const vqart::PictureSet pictures = vqart::makePictures();
    std::map<QString, QImage> files;
    if (previews) {
        files["preview-all-lit"] = vqart::composeAllLit(pictures);
        files["preview-game"] = vqart::composeGame(pictures);
    } else {
        files = pictures;
    }
    for (const auto& [name, image] : files) {
        const QString path = out.filePath(name + ".png");
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "gen-pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
