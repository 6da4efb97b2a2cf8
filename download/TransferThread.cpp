/*
 * Runs a job on its own thread and hands its reports to the main thread's queue. A job shares its
 * cancel flag with its reports, and the flag is read on delivery, so stopping also silences those
 * already queued.
 */
#include "download/TransferThread.h"

#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include <utility>

void TransferThread::Token::PostNotification(const std::string& name,
                                             std::function<engine::Ref*()> makeObject) const {
    engine::MainThreadQueue::getInstance().post(
        [cancelled = m_cancelled, name, makeObject = std::move(makeObject)] {
            if (!cancelled->load()) {
                engine::NotificationCenter::getInstance().postNotification(name, makeObject ? makeObject()
                                                                                            : nullptr);
            }
        });
}

TransferThread::~TransferThread() {
    Stop();
}

void TransferThread::Start(std::function<void(const Token&)> job) {
    Stop();
    // Reports of the old job keep the old flag, which stays set; the new job needs a fresh one.
    m_token = Token();
    m_thread = std::thread([token = m_token, job = std::move(job)] { job(token); });
}

void TransferThread::Stop() {
    // The flag is set before the wait, so a job that polls it can end early.
    m_token.m_cancelled->store(true);
    Join();
}

void TransferThread::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
