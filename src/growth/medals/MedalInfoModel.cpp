/*
 * Turns medal definitions and a reader's earned entries into the data of the wall. medalWall
 * splits the definitions by type and dates the earned ones, and MedalModel cuts the resulting
 * sections into rows. The date decides whether a medal is earned, while the worn state comes from
 * the login record.
 */
#include "growth/medals/MedalInfoModel.h"

#include "platform/core/Environment.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"

MedalInfoModel MedalInfoModel::from(const Value &definition)
{
    // The designated initialisers must keep the order in which the header declares the fields. The
    // date starts empty, so a definition alone counts as unearned until dateEarned fills it.
    return {.ask_sum = definition["ask_sum"].text(),
            .badge = definition["badge"].text(),
            .get_rule = definition["get_rule"].text(),
            .medal_id = definition["id"].text(),
            .type = definition["type"].text(),
            .limg_url = definition["limg_url"].text(),
            .limg_data = definition["limg_data"].bytes(),
            .simg_url = definition["simg_url"].text(),
            .simg_data = definition["simg_data"].bytes(),
            .create_time = {}};
}

QList<MedalInfoModel> MedalInfoModel::fromMedalFile()
{
    QList<MedalInfoModel> medals;
    for (const Value &each : shared<ConfigModel>().medalDic()["medals"].list())
        if (each.isDict())
            medals << from(each);
    return medals;
}

// Nothing is cached: the record is read at each call, so drawing the tiles again is enough to show
// a change.
bool MedalInfoModel::isWorn() const
{
    // An empty id is a medal taken off, which matches no medal.
    const QString worn = SaveInfo::getLoginInfo()["badge_id"].text();
    return !worn.isEmpty() && worn == medal_id;
}

QString medalDateText(const QString &createTime)
{
    // Drops the time after the first space. A text without a dash there, such as an empty one, is
    // returned unchanged.
    const QStringList parts = createTime.section(' ', 0, 0).split('-');
    if (parts.size() < 2)
        return createTime;
    return QString("%1/%2/%3").arg(parts.first(), parts[1], parts.last());
}

MedalModel::MedalModel(const QList<QList<MedalInfoModel>> &sections)
{
    for (const QList<MedalInfoModel> &section : sections) {
        MedalRows rows;
        for (qsizetype at = 0; at < section.size(); ++at) {
            // Starts a row at 0, 3, 6 and so on, so seven medals give rows of 3, 3 and 1.
            if (at % 3 == 0)
                rows.append(QList<MedalInfoModel>());
            rows.last().append(section[at]);
        }
        m_sections.append(rows);
    }
}

namespace {

void dateEarned(QList<MedalInfoModel> &medals, const List &entries)
{
    for (MedalInfoModel &medal : medals) {
        // Entries with an id that no medal here has are ignored; a medal without an entry keeps
        // its empty date.
        const auto found = std::ranges::find_if(
            entries, [&](const Value &entry) { return entry["id"].text() == medal.medal_id; });
        if (found != entries.end())
            medal.create_time = (*found)["create_time"].text();
    }
}

} // namespace

MedalWall medalWall(const QList<MedalInfoModel> &definitions, const List &specialEntries,
                    const List &normalEntries)
{
    QList<MedalInfoModel> special;
    QList<MedalInfoModel> normal;
    for (const MedalInfoModel &medal : definitions) {
        // A medal of another type appears in neither section.
        if (medal.type == "1")
            special << medal;
        else if (medal.type == "0")
            normal << medal;
    }
    if (specialEntries.isEmpty())
        special.clear();
    dateEarned(special, specialEntries);
    dateEarned(normal, normalEntries);
    MedalWall wall{.showsSpecial = !specialEntries.isEmpty()};
    // Empty groups are left out, so two sections mean special and normal ones, in that order.
    if (!special.isEmpty())
        wall.sections << special;
    if (!normal.isEmpty())
        wall.sections << normal;
    return wall;
}
