#pragma once
// Where the program's pictures are: linking vq-pictures embeds them as Qt
// resources and registers them before main(), so QImage(picturePath(...))
// just works.

#include <QString>
#include <QStringView>

namespace vq {

// ":/pictures/<name>.png" at ratio 1, e.g. picturePath(u"Im_Base"); the
// variant drawn for `ratio` device pixels per console pixel otherwise
// (":/pictures/2x/Im_Base@2x.png"). Only the embedded ratios exist.
QString picturePath(QStringView name, double ratio = 1.0);

}  // namespace vq
