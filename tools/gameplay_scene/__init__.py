"""The parts of tools/make_gameplay_scene.py."""
