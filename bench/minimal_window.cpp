// The yardstick for the game's start-up: the least a Qt Widgets program can
// do to show the same thing, one frameless window of the console's picture
// with one 100 ms precise timer. Each tick repaints a small corner, as a segment
// change would, so its idle cost is that of a live window.

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "console/layout.h"

namespace {

constexpr const char* kPicture = ":/pictures/Im_Base.png";

class PictureWindow : public QWidget {
public:
    PictureWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture_(kPicture) {
        setFixedSize(vq::kWindowWidth, vq::kWindowHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            lit_ = !lit_;
            update(kSpot);
        });
        timer_.start(100);
    }
    bool empty() const { return picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, picture_);
        if (lit_) p.fillRect(kSpot, Qt::black);
    }

private:
    static constexpr QRect kSpot{10, 10, 8, 8};
    QPixmap picture_;
    QTimer timer_;
    bool lit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    // The pictures are an object in a static library that nothing here
    // refers to: without this the linker leaves them out, and the window
    // would show nothing, holding neither a picture nor a drawn backing
    // store, and so would be no fair yardstick.
    Q_INIT_RESOURCE(vq_pictures);
    QApplication app(argc, argv);
    PictureWindow window;
    if (window.empty()) {
        std::fprintf(stderr, "bench-minimal-qt: no picture %s\n", kPicture);
        return 1;
    }
    window.show();
    return app.exec();
}
