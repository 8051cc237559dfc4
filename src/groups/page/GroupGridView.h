// A two-column grid of group or class names; the groups' grid ends with "加入群组" and "创建群组".
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class GroupGridView : public ui::View
{
public:
    static constexpr double rowHeight = 49;
    enum class Mode { Classes, Groups };

    explicit GroupGridView(Mode mode);

    // ⌈n / 2⌉ rows of names, and the row of buttons under the groups.
    static double heightFor(Mode mode, int count);

    void setDatas(const List &records, bool createsGroups);
    const List &datas() const { return m_records; }

    Callback<const QString &> onSelectGroup; // The id of the tapped name.
    Callback<> onJoin;
    Callback<> onCreate;

private:
    void build(bool createsGroups);

    Mode m_mode;
    List m_records;
};
