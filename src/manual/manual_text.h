#pragma once
// The manual's text, as rich text for a text browser; its pictures are
// named "picture:<name>" (see scenes.h).

#include <QString>

namespace vq::manual {

QString manualHtml();

}  // namespace vq::manual
