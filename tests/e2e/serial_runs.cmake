# The end-to-end runs that still take turns (CTest resource lock qel_client): their scripts wait on the
# server's pace, an animation or a key's effect by fixed times, which a machine busy with the other runs
# stretches. Included by CTest after the discovered tests.
set_tests_properties(
  ItemMixRun.TheCrafterOpensItsRecipesAndTheConfirmedRecipeIsRequested
  CasinoSicBoGachaRun.ASingleAndAMultiPlayThenOneRoll
  WorldBossRun.TheClientFollowsAWorldBossFight
  FieldEscapeRun.KeysOpenWindowsAndEscapeClosesThemOneByOneThenTogglesTheSystemMenu
  FieldRoundRun.TheShopListOpensTheShopWindowAndItsShortFormsAreConsumed
  ServerMoveRun.TheClientMovesToTheSecondInstanceAndEntersItsField
  PROPERTIES RESOURCE_LOCK qel_client)
