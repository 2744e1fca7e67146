// gen-pictures: draws every picture of the program and writes it as PNG.
//   gen-pictures OUTDIR              every picture at every embedded ratio,
//                                    and OUTDIR/pictures.qrc listing them
//   gen-pictures --ratio R OUTDIR    the pictures at ratio R only
//   gen-pictures --previews OUTDIR   two composed views of the console

#include "paint/picture_files.h"
#include "pictures/pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

bool write(const QDir& out, const QString& fileName, const QImage& image) {
    if (image.save(out.filePath(fileName), "PNG")) return true;
    std::fprintf(stderr, "gen-pictures: cannot write %s\n", qPrintable(out.filePath(fileName)));
    return false;
}

// A written file and its name among the embedded resources.
struct Written {
    QString file;
    QString resource;
};

// Writes the pictures of one ratio; adds them to `written`.
bool writeRatio(const QDir& out, double ratio, std::vector<Written>& written) {
    QElapsedTimer clock;
    clock.start();
    vqart::PictureFiles files = vqart::makePanelPictures(ratio);
    files.merge(vqart::makeWindowPictures(files, ratio));
    for (const auto& [name, image] : files) {
        const QString fileName = vq::pictureFileName(name, ratio);
        if (!write(out, fileName, image)) return false;
        written.push_back({fileName, vq::pictureResourceName(name, ratio)});
    }
    if (qEnvironmentVariableIsSet("VQ_GEN_TIMES"))
        std::printf("gen-pictures: ratio %g drawn and written in %lld ms\n", ratio,
                    static_cast<long long>(clock.elapsed()));
    return true;
}

bool writeResourceList(const QDir& out, const std::vector<Written>& files) {
    QFile qrc(out.filePath("pictures.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text = "<RCC>\n  <qresource prefix=\"/pictures\">\n";
    for (const Written& f : files) {
        text += f.resource == f.file ? QByteArray("    <file>")
                                     : "    <file alias=\"" + f.resource.toUtf8() + "\">";
        text += f.file.toUtf8() + "</file>\n";
    }
    text += "  </qresource>\n</RCC>\n";
    return qrc.write(text) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
    // Text and antialiasing need a platform plugin, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool previews = args.size() == 2 && args[0] == "--previews";
    const bool oneRatio = args.size() == 3 && args[0] == "--ratio" && args[1].toDouble() > 0;
    if (args.size() != 1 && !previews && !oneRatio) {
        std::fprintf(stderr, "usage: gen-pictures [--previews | --ratio R] OUTDIR\n");
        return 2;
    }
    const QDir out(args.back());
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "gen-pictures: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    if (previews) {
        const vqart::PictureFiles panel = vqart::makePanelPictures(1.0);
        return write(out, "preview-all-lit.png", vqart::composeAllLit(panel, 1.0)) &&
                       write(out, "preview-game.png", vqart::composeGame(panel, 1.0))
                   ? 0
                   : 1;
    }
    std::vector<Written> written;
    if (oneRatio) return writeRatio(out, args[1].toDouble(), written) ? 0 : 1;
    for (double ratio : vq::kEmbeddedRatios)
        if (!writeRatio(out, ratio, written)) return 1;
    for (const auto& [name, image] : vqart::makeIcons()) {
        if (!write(out, name + ".png", image)) return 1;
        written.push_back({name + ".png", name + ".png"});
    }
    if (!writeResourceList(out, written)) {
        std::fprintf(stderr, "gen-pictures: cannot write %s\n", qPrintable(out.filePath("pictures.qrc")));
        return 1;
    }
    return 0;
}
