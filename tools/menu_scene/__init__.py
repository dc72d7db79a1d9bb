"""Parts of the menu scene's generator, tools/make_menu_scene.py."""
