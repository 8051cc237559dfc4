// The book-list and plan tabs of a profile page: two headed sections each, the lists created and
// collected, the plans joined and created. The page hands them their sections; a tap opens the item.
#pragma once

#include "foundation/records/ShuDanModel.h"
#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "platform/core/Value.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The headers count each section and read the same on any reader's page.
namespace profilelists {
QString planHeader(int section, qsizetype count);
QString shuDanHeader(int section, qsizetype count);
// The plan's web page: its address with "&os=ios" after it, as the service expects.
QString planAddress(const Value &plan);
} // namespace profilelists

// One plan of a profile: its author's picture, its name and its description.
class PlanTableViewCell : public ui::View
{
public:
    PlanTableViewCell();
    PlanTableViewCell *setInfo(const Value &info);
    const Value &info() const { return m_info; }

protected:
    void layoutSubviews() override;

private:
    Value m_info;
    ui::ImageView *m_cover = nullptr;
    ui::Label *m_name = nullptr;
    ui::Label *m_desc = nullptr;
    ui::View *m_arrow = nullptr;
    ui::View *m_line = nullptr;
};

class PlanTableView : public BaseInternalTableView
{
public:
    PlanTableView();

    // The sections as the reply gave them, each a list of plans.
    void setPlanArray(const QList<List> &sections);
    const QList<List> &planArray() const { return m_sections; }

private:
    void open(ui::IndexPath at);

    QList<List> m_sections;
    QList<ui::Label *> m_headers;
};

class ShuDanTableView : public BaseInternalTableView
{
public:
    ShuDanTableView();

    void setShuDanArray(const QList<QList<ShuDanModel>> &sections);
    const QList<QList<ShuDanModel>> &shuDanArray() const { return m_sections; }

private:
    void open(ui::IndexPath at);

    QList<QList<ShuDanModel>> m_sections;
    QList<ui::Label *> m_headers;
};
