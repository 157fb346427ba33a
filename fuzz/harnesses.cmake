# The fuzz harnesses: fuzz/NAME_fuzz.cpp for each NAME, and the layer each reads
# through (kit when not named). tools/fuzz.sh names the seeds of each.
set(MIRTE_FUZZ_HARNESSES
  save_file config_file stage_files enemy_list data_lists picture sound pad_script)
set(MIRTE_FUZZ_LAYER_save_file core)
set(MIRTE_FUZZ_LAYER_config_file core)
set(MIRTE_FUZZ_LAYER_stage_files core)
set(MIRTE_FUZZ_LAYER_enemy_list battle)
set(MIRTE_FUZZ_LAYER_data_lists core)
