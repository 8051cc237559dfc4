#include "platform/core/Background.h"

#include "platform/core/Environment.h"

Background::~Background()
{
    m_pool.waitForDone();
}

void Background::start(std::function<std::function<void()>()> job)
{
    Background *self = &shared<Background>();
    ++self->m_running;
    self->m_pool.start([self, job = std::move(job)] {
        const auto finish = [self, deliver = job()] {
            --self->m_running;
            deliver();
        };
        QMetaObject::invokeMethod(&self->m_mainThread, finish, Qt::QueuedConnection);
    });
}
