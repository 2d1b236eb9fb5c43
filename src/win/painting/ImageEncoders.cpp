/*
 * Copies the MIME types that the toolkit's image writers support into plain strings, keeping the
 * toolkit's order.
 */
#include "win/painting/ImageEncoders.h"

#include <QByteArray>
#include <QImageWriter>

namespace win {

std::vector<std::string> ListImageEncoderMimeTypes()
{
    std::vector<std::string> types;
    for (const QByteArray& type : QImageWriter::supportedMimeTypes())
        types.emplace_back(type.constData(), static_cast<std::size_t>(type.size()));
    return types;
}

} // namespace win
