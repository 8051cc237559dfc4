// Makes an accordion of a table: each section shows its rows only while its header is open.
#pragma once

#include "platform/ui/TableView.h"

struct FoldSection {
    QString title;
    QColor titleColor = theme::darkText;
    QFont titleFont = ui::font(13);
    QColor backgroundColor = theme::white;
};

class FoldTableViewController : public Owner
{
public:
    struct Options {
        QString closedSectionIcon;
        QString openedSectionIcon;
        double headerHeight = 33;
        // This section starts open whatever addAccordionSection() is told.
        int defaultOpenedSection = 0;
        // The rows of the section that was toggled last slide in as they appear.
        bool slidesIn = false;
    };

    // `rows` describes the sections as if all were open; its `header`, if any, replaces the built one.
    // The table must last as long as this controller is used.
    FoldTableViewController(ui::TableView *table, ui::TableSource rows, Options options);

    // Reload the table after these two.
    void addAccordionSection(const FoldSection &section, bool initiallyOpened);

    bool isOpened(int section) const { return m_opened.value(section); }
    QString sectionTitle(int section) const { return m_sections.value(section).title; }
    // Shows at the next reload.
    void setSectionTitle(int section, const QString &title);
    void toggleSection(int section);

    // Told after every toggle.
    Listeners<> latestSectionOpened;

private:
    ui::View *header(int section);
    void flipInNextCell();
    void slideIn(ui::View *cell, ui::IndexPath at) const;

    ui::TableView *m_table;
    Options m_options;
    QList<FoldSection> m_sections;
    QList<bool> m_opened;
    std::optional<int> m_toggledSection;
    int m_flippedCells = 0; // Never reset: each place on the screen flips once.
    Owner m_flipping;
};
