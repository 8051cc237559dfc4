// 个人信息: the reader's avatar, name, sex, job, area and signature, each opening its editor.
#pragma once

#include "me/profile/AreaPickerView.h"
#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

#include <QPointer>

namespace ui {
class ImageView;
class TableView;
} // namespace ui

class UserInfoController : public BaseController
{
public:
    explicit UserInfoController(const route::UserInfo &route = {});

    // The value a row shows and whether it is the placeholder, from a login record.
    struct Shown {
        QString text;
        bool isPlaceholder = false;
    };
    static Shown valueOf(const QString &title, const Value &user);

    ui::TableView *tableView() const { return m_tableView; }
    const QList<QStringList> &dataSource() const { return m_dataSource; }
    AreaPickerView *areaPickView() const { return m_areaPickView; }
    ui::ImageView *avatarView() const { return m_avatarView; }

    void headerAction();
    void pickerDidSelected(const Location &location);
    void saveUserinfoWithDictionary(const Dict &fields, const QImage &avatar = {});

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    ui::View *cellAt(ui::IndexPath at);
    void select(ui::IndexPath at);
    void useAvatar(const QImage &picture);

    Value m_userInfo;
    QList<QStringList> m_dataSource{{"头像", "名字", "性别", "职业"}, {"地区", "签名"}};
    ui::TableView *m_tableView = nullptr;
    ui::ImageView *m_avatarView = nullptr;
    QPointer<AreaPickerView> m_areaPickView;
};
