// One medal that the medal file defines, whether the reader earned it, and the wall's grouping of medals.
#pragma once

#include "platform/core/Value.h"

struct MedalInfoModel {
    QString ask_sum;
    QString badge; // Its name.
    QString get_rule;
    QString medal_id;
    QString type; // "0" normal, "1" special.
    QString limg_url;
    QByteArray limg_data;
    QString simg_url;
    QByteArray simg_data;
    QString create_time; // When the reader earned it; empty while not.

    static MedalInfoModel from(const Value &definition);
    // Every definition of the medal file, in its order; none when there is no file.
    static QList<MedalInfoModel> fromMedalFile();

    bool isEarned() const { return !create_time.isEmpty(); }
    // Whether the login record names it as the medal worn.
    bool isWorn() const;
};

// The date on which a medal was earned as its tile shows it: "2017-03-05 09:12:00" gives "2017/03/05".
QString medalDateText(const QString &createTime);

// The wall's sections, each in rows of up to three medals, all in the order given.
using MedalRows = QList<QList<MedalInfoModel>>;

class MedalModel
{
public:
    explicit MedalModel(const QList<QList<MedalInfoModel>> &sections = {});

    const QList<MedalRows> &medalArray() const { return m_sections; }

private:
    QList<MedalRows> m_sections;
};

// The wall of a reader from the definitions and the "user/badge" reply: the special medals first, shown
// only to a reader who earned one of them, then the normal ones; each earned medal dated by its first
// entry.
struct MedalWall {
    QList<QList<MedalInfoModel>> sections;
    bool showsSpecial = false;
};
MedalWall medalWall(const QList<MedalInfoModel> &definitions, const List &specialEntries,
                    const List &normalEntries);
