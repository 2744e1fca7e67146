/*
 * Lays a notice over the console when a best score could not be written. follow() reads the
 * waiting records and, the first time there is one, fixes the texts that later layouts reuse.
 * look() turns those texts and the console's zoom into fonts, padding and body; place() measures
 * with the result and paintEvent() draws with it, so a change to one must be matched in the other.
 * An event filter on the console places a visible notice again after a resize.
 */
#include "shell/record_notice.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "console/settings.h"
#include "shell/console_window.h"
#include "shell/look.h"

namespace vq {

namespace {

// In console pixels: the width of the band under the screen, the notice's
// bottom a little above the case's lower edge, and what lies inside it.
constexpr int kLeft = 135;
constexpr int kWidth = 384;
constexpr int kBottom = 373;
constexpr int kPadding = 6;
constexpr int kTextPixels = 11;
constexpr int kCloseSize = 9;

const QColor kFace(30, 34, 38);
const QColor kEdge(232, 116, 58);
const QColor kTitle(255, 208, 160);
const QColor kText(244, 244, 240);

const char kRetry[] = "Tried again at the next game over and at exit.";

}  // namespace

// Any name but Game B's, compared without regard to case, counts as Game A.
QString gameOfRecord(const std::string& name) {
    const std::string_view b = setting::kHiscoreB;
    return QString::fromStdString(name).compare(QLatin1String(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0
               ? "Game B"
               : "Game A";
}

// Path and failure go in by one arg() call, so a "%1" within the path is not taken for a place to
// fill.
QString unsavedRecordLine(const SettingsFile::Record& record, const SettingsFile& settings) {
    return QString("the %1 record %2 is not saved: %3: %4")
        .arg(gameOfRecord(record.name))
        .arg(record.value)
        .arg(settings.path(), settings.failure());
}

RecordNotice::RecordNotice(ConsoleWindow* console, const SettingsFile& settings)
    : QWidget(console), console_(console), settings_(settings) {
    // The keyboard stays with the console, whatever is clicked.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip("Click to hide");
    // Hidden explicitly, or showing the console would show this child along with it.
    hide();
    console->installEventFilter(this);
}

void RecordNotice::follow() {
    const std::vector<SettingsFile::Record> records = settings_.unsavedRecords();
    if (records.empty()) {
        hide();
        return;
    }
    // told_ is never cleared, so a notice clicked away stays away, and one still showing keeps its
    // first text. The check for no records comes earlier, so that a later successful write still
    // hides it.
    if (told_) return;
    told_ = true;
    const SettingsFile::Record& record = records.front();
    title_ = QString("%1 record %2 is not saved yet").arg(gameOfRecord(record.name)).arg(record.value);
    where_ = settings_.path();
    why_ = settings_.failure();
    setAccessibleName(title_);
    setAccessibleDescription(where_ + ": " + why_ + ". " + kRetry);
    // Resizes are not followed while hidden, so the place is worked out afresh before showing.
    place();
    show();
    raise();
    // The notice never takes the focus, so a screen reader learns of it through this alert.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// Its parts at the console's zoom.
RecordNotice::Look RecordNotice::look() const {
    // Zoom is in percent: at 150 the padding of 6 becomes 9 and the text's 11 pixels round to 17.
    const double z = console_->zoom() / 100.0;
    const auto scaled = [z](double v) { return int(std::lround(v * z)); };
    Look l{z, scaled(kPadding), labelFont(scaled(kTextPixels), true), labelFont(scaled(kTextPixels)), {}};
    const int inside = scaled(kWidth) - 2 * l.pad;
    // Only the path is shortened, in its middle, to at most one line's width; the reason and the
    // retry wrap in full.
    l.body = QFontMetrics(l.text).elidedText(where_, Qt::ElideMiddle, inside) + ": " + why_ + ". " + kRetry;
    return l;
}

// Its size follows the console's zoom; the text decides its height, and a
// long one grows it upwards, over the screen's lower edge.
void RecordNotice::place() {
    const Look l = look();
    const int width = int(std::lround(kWidth * l.zoom));
    // The great height only leaves the wrapped text room to be measured.
    const QRect inside(0, 0, width - 2 * l.pad, 10000);
    const int height = 2 * l.pad + QFontMetrics(l.title).height() +
                       QFontMetrics(l.text).boundingRect(inside, Qt::TextWordWrap, l.body).height();
    setGeometry(int(std::lround(kLeft * l.zoom)), int(std::lround(kBottom * l.zoom)) - height, width, height);
    update();
}

void RecordNotice::paintEvent(QPaintEvent*) {
    const Look l = look();
    const double z = l.zoom;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEdge, 1.2 * z));
    p.setBrush(kFace);
    // Drawn inwards by half the pen's width, so that the widget's edge does not cut the outline.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.6 * z, 0.6 * z, -0.6 * z, -0.6 * z), 5 * z, 5 * z);

    // As wide as the rectangle place() measured with, so the body wraps into the height reserved
    // for it.
    const QRect inside = rect().adjusted(l.pad, l.pad, -l.pad, -l.pad);
    const int titleHeight = QFontMetrics(l.title).height();
    p.setFont(l.title);
    p.setPen(kTitle);
    p.drawText(QRect(inside.x(), inside.y(), inside.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);

    // A cross in the corner: a click anywhere hides the notice.
    const double c = kCloseSize * z;
    const QRectF cross(inside.right() - c, inside.y() + (titleHeight - c) / 2, c, c);
    p.setPen(QPen(kText, 1.3 * z, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());

    p.setFont(l.text);
    p.setPen(kText);
    p.drawText(inside.adjusted(0, titleHeight, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, l.body);
}

void RecordNotice::mousePressEvent(QMouseEvent*) { hide(); }

bool RecordNotice::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched: returning false lets the console handle its own resize.
    if (watched == console_ && event->type() == QEvent::Resize && isVisible()) place();
    return false;
}

}  // namespace vq
