#pragma once
// The desktop's local time of day.

#include <QTime>

#include "console/host.h"

namespace vq {

class SystemClock : public WallClock {
public:
    TimeOfDay now() const override {
        const QTime t = QTime::currentTime();
        return {t.hour(), t.minute(), t.second()};
    }
};

}  // namespace vq
