#include "shell/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWindow>
#include <array>
#include <utility>
#include <vector>

#include "shell/about_window.h"
#include "shell/console_window.h"
#include "shell/keys_window.h"
#include "shell/look.h"
#include "shell/splash_window.h"
#include "shell/spoken_readout.h"

namespace vq {

namespace {

// The console's buttons and pads as a screen reader names them; each
// element's hint tells what it does.
struct Part {
    El element;
    const char* name;
};
constexpr std::array kParts{
    Part{El::Puls_GameA, "Game A"},          Part{El::Puls_GameB, "Game B"},
    Part{El::Puls_Time, "Time"},             Part{El::Puls_ACL, "ACL"},
    Part{El::Puls_Alarm, "Alarm"},           Part{El::Puls_NW, "Upper-left pad"},
    Part{El::Puls_NE, "Upper-right pad"},    Part{El::Puls_SW, "Lower-left pad"},
    Part{El::Puls_SE, "Lower-right pad"},
};

// An element of the console window on the screen, in the screen's logical
// pixels.
QRect onScreen(const ConsoleWindow& w, El e) {
    const QRect place = w.placeOf(e);
    return {w.mapToGlobal(place.topLeft()), place.size()};
}

// A part of the console's picture: no widget of its own, described by the
// console window that draws it.
class DrawnPart : public QAccessibleInterface {
public:
    explicit DrawnPart(QAccessibleInterface* console) : console_(console) {}

    bool isValid() const override { return console_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return console_->window(); }
    QAccessibleInterface* parent() const override { return console_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    const ConsoleWindow& consoleWindow() const { return *static_cast<const ConsoleWindow*>(console_->object()); }

private:
    QAccessibleInterface* console_;
};

// A console button or pad: a push button, pressed while its picture is
// hidden, which is how the console shows it held.
class ButtonPart : public DrawnPart {
public:
    ButtonPart(QAccessibleInterface* console, const Part& part) : DrawnPart(console), part_(part) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromLatin1(part_.name);
        if (t == QAccessible::Description)
            return QString::fromStdString(consoleWindow().console().panel().hint(part_.element));
        return {};
    }
    QRect rect() const override { return onScreen(consoleWindow(), part_.element); }
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !consoleWindow().isVisible();
        s.disabled = part_.element == El::Puls_Alarm;  // "Button disabled"
        s.pressed = !consoleWindow().console().panel().visible(part_.element);
        return s;
    }

private:
    Part part_;
};

// The readout: what the screen shows, as text.
class ReadoutPart : public DrawnPart, public QAccessibleTextInterface {
public:
    using DrawnPart::DrawnPart;

    QString said() const { return QString::fromStdString(spokenReadout(consoleWindow().console())); }

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? said() : QString(); }
    QRect rect() const override { return onScreen(consoleWindow(), El::Im_SchermoTop); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !consoleWindow().isVisible();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    // The text, read only and without a caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return said().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(said().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // What a screen reader was last told the readout says.
    QString told;
};

// The console window: a frame whose children are drawn in its picture.
class ConsoleFrame : public QAccessibleWidget {
public:
    explicit ConsoleFrame(ConsoleWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
    ~ConsoleFrame() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }
    ConsoleFrame(const ConsoleFrame&) = delete;
    ConsoleFrame& operator=(const ConsoleFrame&) = delete;

    int childCount() const override { return static_cast<int>(parts().size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? parts()[static_cast<std::size_t>(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < parts().size(); ++i)
            if (parts()[i] == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The buttons and pads lie beside the screen, never on it.
        for (QAccessibleInterface* part : parts())
            if (part->rect().contains(x, y)) return part;
        return nullptr;
    }

    // Tells a listening screen reader when the readout says something new.
    void readoutChanged() {
        ReadoutPart* readout = readoutPart();
        const QString now = readout->said();
        if (now == readout->told) return;
        const QString before = std::exchange(readout->told, now);
        QAccessibleEvent named(readout, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleTextUpdateEvent text(readout, 0, before, now);
        QAccessible::updateAccessibility(&text);
    }

private:
    // Made when first asked for, once the frame is in the toolkit's cache:
    // the readout first, then the buttons and pads.
    const std::vector<QAccessibleInterface*>& parts() const {
        if (parts_.empty()) {
            auto* self = const_cast<ConsoleFrame*>(this);
            auto* readout = new ReadoutPart(self);
            readout->told = readout->said();
            parts_.push_back(readout);
            for (const Part& part : kParts) parts_.push_back(new ButtonPart(self, part));
            for (QAccessibleInterface* part : parts_) ids_.push_back(QAccessible::registerAccessibleInterface(part));
        }
        return parts_;
    }
    ReadoutPart* readoutPart() const { return static_cast<ReadoutPart*>(parts().front()); }

    mutable std::vector<QAccessibleInterface*> parts_;  // owned by the toolkit's cache, under ids_
    mutable std::vector<QAccessible::Id> ids_;
};

// A link on the start window: followed by the screen reader's press.
class Link : public QAccessibleWidget {
public:
    explicit Link(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const LinkLabel*>(widget());
        if (t == QAccessible::Name) return label->text();
        if (t == QAccessible::Description) return label->target().toString();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) static_cast<LinkLabel*>(widget())->open();
    }
};

QAccessibleInterface* describe(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    // A window is asked about as soon as its title is set, in its own
    // constructor, where it is already of its own class.
    if (auto* console = dynamic_cast<ConsoleWindow*>(w)) return new ConsoleFrame(console);
    if (dynamic_cast<SplashWindow*>(w) || dynamic_cast<AboutWindow*>(w) || dynamic_cast<KeysWindow*>(w))
        return new QAccessibleWidget(w, QAccessible::Dialog);
    if (w->objectName() == QLatin1String("vq-title-bar")) return new QAccessibleWidget(w, QAccessible::Pane);
    if (auto* link = dynamic_cast<LinkLabel*>(w)) return new Link(link);
    return nullptr;
}

}  // namespace

void installAccessibility() { QAccessible::installFactory(&describe); }

void readoutChanged(ConsoleWindow& console) {
    if (!QAccessible::isActive()) return;
    if (auto* frame = dynamic_cast<ConsoleFrame*>(QAccessible::queryAccessibleInterface(&console)))
        frame->readoutChanged();
}

}  // namespace vq
