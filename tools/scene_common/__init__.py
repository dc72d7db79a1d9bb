"""Helpers that every scene generator shares: scene objects, widgets, wiring and the file text."""
