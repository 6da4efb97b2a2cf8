/*
 * Handles one code entry, from opening the safe to booking the result. The first update pauses the
 * game and hands the pop-up the player's code; the pop-up answers through EnteredCodeCorrectly.
 * That call updates the record, passes the turn on, queues the next drive if one is due and pops
 * the queue. Leaving the condition resumes the game.
 */
#include "games/detective/bag/DrivingBag_DragBags_Condition.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "engine/services/NotificationCenter.h"
#include "games/detective/bag/DragBagsViewController.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/bag/DrivingBagStateData.h"
#include "games/detective/bag/DrivingBag_DriveToAnyTrigger_Condition.h"
#include "games/detective/bag/SolvedCodesViewController.h"

DrivingBag_DragBags_Condition* DrivingBag_DragBags_Condition::create(engine::Node* scene,
                                                                     DrivingConditionHost* drivingScene,
                                                                     DrivingBagScene* bagScene) {
    return engine::createAutoreleased<DrivingBag_DragBags_Condition>(scene, drivingScene, bagScene);
}

void DrivingBag_DragBags_Condition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    m_bagScene->GetDisplayTextImageViewController()->pushBackText(
        Localization::Instance()->Localize("bag_combination"), nullptr);
}

void DrivingBag_DragBags_Condition::UpdateCondition(float dt) {
    // Updates may come every frame, but the pause and the pop-up setup must happen once, or the
    // entry would be reset.
    if (m_opened) {
        return;
    }
    m_opened = true;
    m_bagScene->PauseGame(true);
    // The counter sits where the safe opens; it comes back with the next drive.
    if (SolvedCodesViewController* solved = m_bagScene->GetSolvedCodesViewController()) {
        solved->setVisible(false);
    }
    DrivingBagRuntimeData* runtime = m_bagScene->GetCurrentPlayersRuntimeData();
    DragBagsViewController* popup = m_bagScene->createDragBagsViewController();
    popup->SetStateDataAndCreateBagImages(m_bagScene->GetBagState(),
                                          runtime != nullptr ? runtime->code : std::vector<BagData>(), this);
    popup->setVisible(true);
}

void DrivingBag_DragBags_Condition::OnExitCondition() {
    // The pop-up is made on first use, so it can still be null if the condition is left before its
    // first update.
    if (DragBagsViewController* popup = m_bagScene->GetDragBagsViewController();
        popup != nullptr && popup->isVisible()) {
        popup->setVisible(false);
    }
    m_bagScene->PauseGame(false);
}

void DrivingBag_DragBags_Condition::EnteredCodeCorrectly(bool correct, const std::vector<BagItem>& items,
                                                         const std::vector<BagData>& code) {
    // A second report would count the same code twice and queue another drive.
    if (m_entered) {
        return;
    }
    m_entered = true;
    GOD* god = GOD::Instance();
    m_bagScene->EnterCode(items, code, correct);
    if (correct) {
        // Points come first, since they depend on the solved count and hearts that the next two
        // calls change.
        m_bagScene->EarnPointsAndDisplayEarnedPoints();
        m_bagScene->IncrementCodesSolved();
        m_bagScene->IncrementMoves();
        engine::NotificationCenter::getInstance().postNotification(
            SolvedCodesViewController::kSolvedNotification, nullptr);
        if (DrivingBagRuntimeData* runtime = m_bagScene->GetCurrentPlayersRuntimeData()) {
            // A new code is drawn after a hit alone; after a miss the player keeps trying the same
            // one.
            runtime->GenerateRandomCode(*m_bagScene->GetBagState());
            if (!runtime->CollectedAllCodes()) {
                // The solved count is already raised: with 3 codes to solve, the first hit
                // announces 2.
                m_bagScene->GetDisplayTextImageViewController()->pushBackText(
                    DrivingBagScene::CodesLeftText(runtime->codesToSolve - runtime->codesSolved), nullptr);
            }
        }
    } else {
        m_bagScene->DecrementMoves();
    }
    // Comes after all the bookings, which go to whoever is the current player.
    m_bagScene->ChangeToNextPlayer();
    // A finished story gets no further drive, and updateTimer then reports the win. A game goes on
    // regardless of the codes solved.
    if (!god->IsStory() || !m_bagScene->CollectedAllCodes()) {
        m_bagScene->QueueCondition(
            DrivingBag_DriveToAnyTrigger_Condition::create(m_scene, m_drivingScene, m_bagScene));
    }
    // The next drive has to be in the queue before this condition gives way to it.
    m_drivingScene->PopFromConditionQueue();
}
