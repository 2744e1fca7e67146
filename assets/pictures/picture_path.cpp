/*
 * Builds a resource path from a picture's name, without checking that it exists.
 */
#include "picture_path.h"

namespace vq {

QString picturePath(QStringView name) { return QStringLiteral(":/pictures/%1.png").arg(name); }

}  // namespace vq
