// "联系班长": how a member reaches the class monitor outside the app, the monitor's WeChat and the remark
// to add. It only shows.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/ui/StyledText.h"

// "微信号：%@" with the id in green.
ui::StyledText wechatLine(const QString &wechatId);

class PracticeMonitorController : public BaseController
{
public:
    explicit PracticeMonitorController(const route::PracticeMonitor &route);

protected:
    void viewDidLoad() override;

private:
    route::PracticeMonitor m_route;
};
