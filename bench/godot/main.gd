extends Node

# Times whole frames from this node's _process to its next one: first with no other nodes
# (the engine's own cost of a frame), then with `nodes` children whose _process is empty.
# Options, after the project path: --nodes=N --frames=N --warmup=N

enum Phase { EMPTY_WARMUP, EMPTY, LOADED_WARMUP, LOADED }

var nodes = 10000
var frames = 600
var warmup = 60

var phase = Phase.EMPTY_WARMUP
var counted = 0
var started_usec = 0
var empty_frame_usec = 0.0


func _ready():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--nodes="):
			nodes = _positive(arg, "--nodes=")
		elif arg.begins_with("--frames="):
			frames = _positive(arg, "--frames=")
		elif arg.begins_with("--warmup="):
			warmup = _positive(arg, "--warmup=")


func _positive(arg, prefix):
	var text = arg.substr(prefix.length())
	if not text.is_valid_integer() or int(text) <= 0:
		printerr("main.gd: option %s needs a positive whole number, got '%s'" % [prefix, text])
		get_tree().quit(2)
		return 1
	return int(text)


func _process(_delta):
	counted += 1
	match phase:
		Phase.EMPTY_WARMUP, Phase.LOADED_WARMUP:
			if counted >= warmup:
				phase += 1
				counted = 0
				started_usec = OS.get_ticks_usec()
		Phase.EMPTY:
			if counted >= frames:
				empty_frame_usec = float(OS.get_ticks_usec() - started_usec) / frames
				_add_nodes()
				phase = Phase.LOADED_WARMUP
				counted = 0
		Phase.LOADED:
			if counted >= frames:
				var frame_usec = float(OS.get_ticks_usec() - started_usec) / frames
				_report(frame_usec)
				get_tree().quit(0)


func _add_nodes():
	var script = load("res://empty_process.gd")
	for i in range(nodes):
		var node = Node.new()
		node.set_script(script)
		add_child(node)


func _report(frame_usec):
	var gross_ns = frame_usec * 1000.0 / nodes
	var net_ns = (frame_usec - empty_frame_usec) * 1000.0 / nodes
	print("godot-result nodes=%d frames=%d frame_us=%.2f empty_frame_us=%.2f ns_per_node=%.2f net_ns_per_node=%.2f" % [nodes, frames, frame_usec, empty_frame_usec, gross_ns, net_ns])
