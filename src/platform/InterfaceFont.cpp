#include "InterfaceFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace InterfaceFont
{

QString family()
{
    // Faces with Helvetica's widths (Debian's fonts-liberation2, fonts-croscore, fonts-urw-base35,
    // gsfonts) in order of preference, then the wider DejaVu Sans.
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *face : {"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "DejaVu Sans"}) {
            if (installed.contains(QLatin1String(face)))
                return QString::fromLatin1(face);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return chosen;
}

QFont font(int pixelSize)
{
    QFont face(family());
    face.setPixelSize(pixelSize > 0 ? pixelSize : standardPixelSize);
    return face;
}

} // namespace InterfaceFont
