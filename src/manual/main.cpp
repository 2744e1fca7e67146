// The illustrated manual: one scrolling page of text and pictures.

#include <QApplication>
#include <QTextBrowser>
#include <QUrl>

#include "manual_text.h"
#include "pictures/console_pictures.h"
#include "scenes.h"
#include "shell/titles.h"

// The page is filled completely before it is shown; the event loop's exit code becomes the
// program's.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("vurtle-quimp-manual");
    QGuiApplication::setDesktopFileName("org.example.VurtleQuimp");
    QApplication::setWindowIcon(vq::programIcon());

    QTextBrowser page;
    page.setWindowTitle(vq::title::kManual);
    page.setOpenLinks(false);
    QPalette palette = page.palette();
    // Base is the palette role behind the text, so this colours the paper of the page.
    palette.setColor(QPalette::Base, QColor(0xf4, 0xee, 0xdc));
    page.setPalette(palette);
    // Each image is registered under the "picture:" address that the page's img tags use, before
    // setHtml() lays the page out and looks them up.
    for (const auto& picture : vq::manual::pictures(page.devicePixelRatioF()))
        page.document()->addResource(QTextDocument::ImageResource, QUrl("picture:" + picture.name), picture.image);
    page.setHtml(vq::manual::manualHtml());
    page.resize(740, 700);
    page.show();
    return app.exec();
}
