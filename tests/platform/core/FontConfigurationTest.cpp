/*
 * Checks the fontconfig configuration that appFontConfiguration writes, first as text and then by
 * its effect. One test fills a folder with sample file names and looks for those that the text
 * includes. The other loads the text beside the system's default configuration and compares the
 * face and drawing properties that each matches for the same request. Both load it through one
 * helper, whose result is null when fontconfig cannot parse the text or build its fonts.
 */
#include "platform/core/Process.h"
#include "support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

Config appConfig(const QString &settingsFolder)
{
    Config config(FcConfigCreate(), &FcConfigDestroy);
    const QByteArray text = appFontConfiguration(settingsFolder);
    // Parsing only records the font directories; FcConfigBuildFonts then scans them, and without
    // it a match would have no fonts to choose from.
    if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8 *>(text.constData()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config.get()))
        return {nullptr, &FcConfigDestroy};
    return config;
}

// What a configuration makes of a request for a family, as Qt asks for it, in the properties that decide
// which face is drawn and how.
QStringList drawnAs(FcConfig *config, const char *family, int weight)
{
    Pattern pattern(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, 15);
    // FcFontMatch expects a pattern that has been through both substitutions, in this order: the
    // configuration's rules first, then defaults for what they left unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config, pattern.get(), &result), &FcPatternDestroy);
    if (!match)
        return {"no match"};
    FcChar8 *file = nullptr;
    // The string stays the property of the match, so it is copied into a QString while the match
    // is alive.
    FcPatternGetString(match.get(), FC_FILE, 0, &file);
    QStringList properties{QString::fromUtf8(reinterpret_cast<const char *>(file))};
    for (const char *name : {FC_INDEX, FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER}) {
        // Stays -1 when the match lacks the property, which keeps a missing one apart from one set
        // to 0.
        int value = -1;
        FcPatternGetInteger(match.get(), name, 0, &value);
        properties << QString("%1 %2").arg(name).arg(value);
    }
    for (const char *name : {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBOLDEN, FC_EMBEDDED_BITMAP}) {
        FcBool value = FcDontCare;
        FcPatternGetBool(match.get(), name, 0, &value);
        properties << QString("%1 %2").arg(name).arg(value);
    }
    return properties;
}

} // namespace

TEST(FontConfigurationTest, TakesTheSettingsOfDrawingAndOfTheReaderButNotTheFamilyAliases)
{
    const QTemporaryDir folder;
    const QStringList names{"05-dirs.conf",     "10-hinting.conf",    "20-unhint.conf", "30-metric.conf",
                            "45-latin.conf",    "50-user.conf",       "51-local.conf",  "60-latin.conf",
                            "65-nonlatin.conf", "70-no-bitmaps.conf", "80-scan.conf",   "90-synthetic.conf",
                            "README",           "local.conf",         "10-notes.txt"};
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    }

    const QByteArray text = appFontConfiguration(folder.path());
    QStringList included;
    // Walks the names rather than the text, so the result tells which files are included but not
    // in what order the text includes them.
    for (const QString &name : names)
        if (text.contains(
                QString("<include ignore_missing=\"yes\">%1</include>").arg(folder.filePath(name)).toUtf8()))
            included << name;

    // Left out are the files numbered 30, 45, 60 and 65, the two names without a number and the
    // one that does not end in .conf.
    EXPECT_EQ(included,
              (QStringList{"05-dirs.conf", "10-hinting.conf", "20-unhint.conf", "50-user.conf",
                           "51-local.conf", "70-no-bitmaps.conf", "80-scan.conf", "90-synthetic.conf"}));
    EXPECT_TRUE(text.contains("<dir>/usr/share/fonts</dir>"));
    EXPECT_TRUE(text.contains("<cachedir>/var/cache/fontconfig</cachedir>"));
    EXPECT_TRUE(appConfig(folder.path()));
}

// The app's families, regular and bold, come out as the system's whole configuration draws them: the same
// face, hinting, smoothing and synthesis.
TEST(FontConfigurationTest, DrawsTheAppsFamiliesAsTheSystemsWholeConfigurationDoes)
{
    const Config whole(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    const Config app = appConfig("/etc/fonts/conf.d");
    ASSERT_TRUE(whole);
    ASSERT_TRUE(app);
    for (const char *family : {"Noto Sans CJK SC", "Noto Color Emoji"})
        for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD})
            EXPECT_EQ(drawnAs(app.get(), family, weight), drawnAs(whole.get(), family, weight))
                << family << " at weight " << weight;
}
