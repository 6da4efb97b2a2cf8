# Runs the built-in tour into an empty folder and checks that every screen of the story flow left
# its screenshot there, named after the screen's class: the story flow, then a single balancing game
# to its ranking, the ranking browsed from the game-mode menu, the detective world's home and story
# list and the profile choice.
file(REMOVE_RECURSE ${SHOT_DIR})
execute_process(COMMAND ${RAILPLAY} --headless --seed 7 --lang ${LANGUAGE} --data-dir ${SHOT_DIR}/data --tour ${SHOT_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tour in ${LANGUAGE} failed (exit ${result})")
endif()
foreach(screen IntroScene Menu_StorySelectionScene Menu_InstructionRailScene Menu_CreateNewProfile
               Menu_StoryHomeScene Menu_LevelSelectionScene Menu_LevelDetailSelectionScene LoadingScene
               AnimationScene ExplanationScene LocoSelectionScene TaskScene DrivingScene TrainSetPanel DrivingLostScene
               DrivingWinScene DrivingMemoryScene DrivingPassengerScene CluedoStationViewController
               CluedoSpeechBubble NoteViewController NoteViewController_suspected DrivingShellGameScene DragBagsViewController
               DragBagsViewController_checked LabyrinthViewController Menu_GameSelectionScene
               Menu_GameModeSelectionScene Menu_ChooseDifficultyScene Menu_BalancingTaskSelection
               BalancingExplanation DrivingBalanceScene DrivingPractice_ValuationScreen DrivingPractice_TryItAgain
               DrivingPractice_EndValuationScreen Menu_HighscoreScene Highscore_ChooseDifficultyScene
               Highscore_BalancingTaskSelection HighscoreScene Menu_StoryHomeScene_detective
               Menu_LevelSelectionScene_detective Menu_SelectProfile)
  if(NOT EXISTS ${SHOT_DIR}/${screen}.png)
    message(FATAL_ERROR "the tour left no ${screen}.png")
  endif()
endforeach()
