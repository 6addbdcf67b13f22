// The host's Russian texts come compiled into the program (host/translations/cdshost_ru.ts), so that
// they are found wherever it runs; Qt's own come from the Qt installation, when it has them.
#include "host/HostTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

HostTranslation::HostTranslation(int language) {
    if (language != kRussianLanguage) return;
    loaded_ = hostTexts_.load(QStringLiteral(":/host/translations/cdshost_ru.qm"));
    if (loaded_) QCoreApplication::installTranslator(&hostTexts_);
    if (qtTexts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts_);
}
