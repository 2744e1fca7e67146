#include "pictures/picture_path.h"

#include <QtCore/qglobal.h>

#include "paint/picture_files.h"

// Referring to the resource's registration links it in; rcc's own static
// initializer then registers the pictures before main().
static int registerPictures() {
    Q_INIT_RESOURCE(vq_pictures);
    return 0;
}
[[maybe_unused]] static const int kPicturesRegistered = registerPictures();

namespace vq {

QString picturePath(QStringView name, double ratio) { return QStringLiteral(":/pictures/") + pictureResourceName(name, ratio); }

}  // namespace vq
