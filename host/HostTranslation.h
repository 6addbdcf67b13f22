// The host's own texts in the language it runs in. Its windows are written in English; a Russian host
// (language 1049, the default) shows its lists, its assay chooser and its file viewer in Russian, with
// Qt's own buttons in Russian too.
#pragma once

#include <QTranslator>

// The Windows language identifier of Russian.
inline constexpr int kRussianLanguage = 1049;

class HostTranslation {
public:
    // Installs the translations language needs on the application, for as long as this lives (a
    // destroyed translator leaves the application by itself); none for a language other than Russian.
    explicit HostTranslation(int language);

    // False when the host's Russian texts were needed and could not be loaded.
    bool Loaded() const { return loaded_; }

private:
    QTranslator hostTexts_;
    QTranslator qtTexts_;
    bool loaded_ = true;
};
