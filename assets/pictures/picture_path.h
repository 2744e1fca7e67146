#pragma once
// Where the program's pictures are: linking vq-pictures embeds them as Qt
// resources and registers them before main(), so QImage(picturePath(...))
// just works.

#include <QString>
#include <QStringView>

namespace vq {

// ":/pictures/<name>.png", e.g. picturePath(u"Im_Base").
QString picturePath(QStringView name);

}  // namespace vq
